import './styles.css';
import { start } from './frame/boot';
import './ai/register';

void start();
