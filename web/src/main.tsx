import './styles.css';
import { start } from './frame/boot';
import './ai/register';
import './ai/vision/register';
import './frame/upgrade/register';

void start();
